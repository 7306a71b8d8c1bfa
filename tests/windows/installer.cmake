# The installer and the portable zip that scripts/windows.sh makes, installed, started,
# uninstalled and unpacked in a new Wine prefix, with the program running and a file held open
# (window_text and hold_file, built beside). A script, not a Windows program: it runs on the
# build machine, not under the emulator.
add_test(NAME windows_install_uninstall
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_uninstall.sh ${PROJECT_BINARY_DIR}
                 ${PROJECT_VERSION})
set_tests_properties(windows_install_uninstall PROPERTIES SKIP_RETURN_CODE 77)
pegulon_test_limit(windows_install_uninstall 300)

# scripts/windows.sh interrupted while CPack packs, then run again: the zip holds exactly the
# folder's files. Runs the script itself, into a folder of the test's own; about 45 seconds.
add_test(NAME windows_package_after_interrupt
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/platforms/windows_package.sh ${PROJECT_BINARY_DIR}
                 ${PROJECT_VERSION})
set_tests_properties(windows_package_after_interrupt PROPERTIES SKIP_RETURN_CODE 77)
pegulon_test_limit(windows_package_after_interrupt 300)

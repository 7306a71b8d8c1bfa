// Qt's widgets register their styles' images at their start; without those images
// (without_qt_style_images.cmake) there is nothing to register. Weak, so that a build that links
// the images again gets Qt's own registration.
int qInitResources_qstyle();
int qCleanupResources_qstyle();

__attribute__((weak)) int qInitResources_qstyle()
{
    return 1;
}

__attribute__((weak)) int qCleanupResources_qstyle()
{
    return 1;
}

#include <windows.h>

// The installer and the uninstaller must not touch the program's files while it runs: they look
// for this mutex, which the program holds from its start to its end, in the namespace shared by
// everyone logged on (Global\), so that a Pegulon another user started counts too. Windows
// closes the handle when the process ends, however it ends. Should it not be made, only the
// installer's warning is lost: the program runs as ever.
namespace {

[[maybe_unused]] const HANDLE runningMutex =
    CreateMutexA(nullptr, FALSE, "Global\\" PEGULON_RUNNING_MUTEX);

} // namespace

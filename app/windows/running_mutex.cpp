#include <windows.h>

// The installer and the uninstaller must not touch the program's files while it runs: they look
// for this mutex, which the program holds from its start to its end, in the namespace that every
// session shares (Global\), so that a Pegulon of another user's session counts too. Windows
// closes the handle when the process ends, however it ends. A mutex that cannot be made costs
// only that warning, so its failure is not the user's business.
namespace {

[[maybe_unused]] const HANDLE runningMutex =
    CreateMutexA(nullptr, FALSE, "Global\\" PEGULON_RUNNING_MUTEX);

} // namespace

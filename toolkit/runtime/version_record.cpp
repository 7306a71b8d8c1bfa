/*
 * Fills the record from four version macros fixed at compile time.
 */
#include "toolkit/runtime/version_record.h"

FileVersion readFileVersion()
{
    return FileVersion{PEGULON_VERSION_MAJOR, PEGULON_VERSION_MINOR, PEGULON_VERSION_PATCH,
                       PEGULON_VERSION_TWEAK};
}

#pragma once

// The program's file version as the build records it (3.1.0.0); the windows show major.minor.
struct FileVersion
{
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

// Reads the version record of the running program; read anew by every caller, never cached.
FileVersion readFileVersion();

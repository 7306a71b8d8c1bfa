#pragma once

#include <stdexcept>

// Floating-point failures; what() is the German message shown to the user.
class EMathError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class EZeroDivide : public EMathError
{
public:
    EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}
};

class EInvalidOp : public EMathError
{
public:
    EInvalidOp() : EMathError("Ungültige Gleitkommaoperation") {}
};

class EOverflow : public EMathError
{
public:
    EOverflow() : EMathError("Gleitkommaüberlauf") {}
};

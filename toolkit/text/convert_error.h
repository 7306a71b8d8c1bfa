#pragma once

#include <stdexcept>
#include <string>

// A text that is no number; what() is the German message shown to the user.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

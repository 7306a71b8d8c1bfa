#include "app/page_screen.h"

bool screenIsAPage()
{
    return true;
}

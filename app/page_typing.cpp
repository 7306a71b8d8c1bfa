/*
 * Does nothing, so callers need not ask first whether there is a page.
 */
#include "app/page_typing.h"

void followPageTyping()
{}

#pragma once
// The colour value of a COLOR or BACKCOLOR tag: a standard colour name
// without its "cl" prefix ("Red"), a colour text as such ("clRed", "$FF"),
// or else hexadecimal digits in web order RRGGBB.
#include <string_view>

#include "Ruk/UI/TextLayout/TextColors.h"

TRukColor rukParseMarkupColor(std::u16string_view value);

/*
 * Exception raised for bad frame indices, zlib failures and corrupted dormant data.
 */
#pragma once
#include "Ruk/Base/Exceptions.h"

class ERukSkinImageException : public ERukException {
 public:
  using ERukException::ERukException;
};

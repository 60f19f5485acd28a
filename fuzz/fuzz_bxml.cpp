// "BXML" documents from any bytes after the magic.
#include "XmlBinaryRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzBinaryForm("BXML", data, size); }

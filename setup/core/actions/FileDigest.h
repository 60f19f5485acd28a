#pragma once
// MD5 digests through the system's cryptographic provider, as lower-case
// hexadecimal text so that two digests compare as strings.
#include <string>

class TRukStream;

// The digest of the whole stream, read from its beginning.
std::u16string InstallerMd5Text(TRukStream& stream);
// The digest of a file that may be open elsewhere for writing.
std::u16string InstallerFileMd5Text(const std::u16string& fileName);

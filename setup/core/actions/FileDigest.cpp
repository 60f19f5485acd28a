/*
 * Computes an MD5 digest through the Windows CryptoAPI and returns it as lower-case hexadecimal
 * text. The stream or file is read in 256 KB chunks, and each chunk is fed to a hash object.
 * TCryptProvider acquires the provider context, and TCryptHash creates its hash from it. The hash
 * is declared after the provider, so it is destroyed first. Any failed API call raises the
 * system's last error.
 */
#include "setup/core/actions/FileDigest.h"

#include <windows.h>
#include <wincrypt.h>

#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Streams.h"

namespace {
class TCryptProvider {
 public:
  TCryptProvider() {
    // CRYPT_VERIFYCONTEXT needs no key container, which is enough for hashing alone.
    if (!CryptAcquireContextW(&handle_, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) rukRaiseLastOSError();
  }
  ~TCryptProvider() { CryptReleaseContext(handle_, 0); }
  TCryptProvider(const TCryptProvider&) = delete;
  TCryptProvider& operator=(const TCryptProvider&) = delete;
  HCRYPTPROV Get() const { return handle_; }

 private:
  HCRYPTPROV handle_ = 0;
};

class TCryptHash {
 public:
  explicit TCryptHash(const TCryptProvider& provider) {
    if (!CryptCreateHash(provider.Get(), CALG_MD5, 0, 0, &handle_)) rukRaiseLastOSError();
  }
  ~TCryptHash() { CryptDestroyHash(handle_); }
  TCryptHash(const TCryptHash&) = delete;
  TCryptHash& operator=(const TCryptHash&) = delete;

  void Add(const uint8_t* data, size_t count) {
    if (!CryptHashData(handle_, data, static_cast<DWORD>(count), 0)) rukRaiseLastOSError();
  }
  std::u16string HexText() const {
    BYTE digest[16];
    DWORD size = sizeof(digest);
    if (!CryptGetHashParam(handle_, HP_HASHVAL, digest, &size, 0)) rukRaiseLastOSError();
    static const char16_t kDigits[] = u"0123456789abcdef";
    std::u16string text;
    // Each byte gives two digits, high nibble first: 0x3A becomes "3a", so 16 bytes give 32
    // characters.
    for (DWORD i = 0; i < size; ++i) {
      text += kDigits[digest[i] >> 4];
      text += kDigits[digest[i] & 15];
    }
    return text;
  }

 private:
  HCRYPTHASH handle_ = 0;
};
}  // namespace

std::u16string InstallerMd5Text(TRukStream& stream) {
  TCryptProvider provider;
  TCryptHash hash(provider);
  std::vector<uint8_t> buffer(256 * 1024);
  // Rewinding first makes the digest cover the whole stream wherever the caller left it. An empty
  // stream gives the digest of empty input.
  stream.SetPosition(0);
  for (;;) {
    size_t count = stream.Read(buffer.data(), buffer.size());
    if (count == 0) break;
    hash.Add(buffer.data(), count);
  }
  return hash.HexText();
}

std::u16string InstallerFileMd5Text(const std::u16string& fileName) {
  TRukBufferedFileStream file(fileName, fmOpenRead | fmShareDenyNone);
  return InstallerMd5Text(file);
}

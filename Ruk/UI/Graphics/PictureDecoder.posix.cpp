#include "Ruk/UI/Graphics/PictureDecoder.h"

// Natively only Windows bitmaps are read (by rukDecodeBitmap).
bool rukDecodePlatformPicture(TRukStream&, TRukDecodedPicture&) { return false; }

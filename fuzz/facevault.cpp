// The face lock's stored faces: its own files, but read back from a disk that may have been cut
// short or changed under it. Besides never crashing, a store read must save to a file that reads
// as the same store, so that a profile loaded and saved again is not changed under its owner.
#include "FuzzSupport.h"
#include "facelock/FaceVault.h"

ZARN_FUZZ_TARGET(data, size)
{
    using zarn::FaceVault;
    const auto [which, bytes] = zarn::fuzz::choose(data, size, 2);
    if (which == 1) {
        (void)FaceVault::decodeLegacy(bytes);
        return 0;
    }
    const auto store = FaceVault::decode(bytes);
    if (!store)
        return 0;
    // Compared as written bytes, where a NaN equals itself.
    const QByteArray written = FaceVault::encode(*store);
    const auto again = FaceVault::decode(written);
    if (!again)
        zarn::fuzz::broken("a store read could not be read back once saved");
    if (FaceVault::encode(*again) != written)
        zarn::fuzz::broken("a store read came back changed once saved");
    return 0;
}

// Property lists from other programs' files, binary or XML. Besides never crashing or hanging, what
// is read must write back to a list that reads as the same value: a profile read and saved again
// may not change under the user.
#include "FuzzSupport.h"
#include "platform/PropertyList.h"

ZARN_FUZZ_TARGET(data, size)
{
    const auto value = zarn::plist::read(zarn::fuzz::bytesOf(data, size));
    if (!value)
        return 0;
    const QByteArray written = zarn::plist::writeBinary(*value);
    const auto again = zarn::plist::read(written);
    if (!again)
        zarn::fuzz::broken("a value read could not be read back once written");
    // Compared as written bytes, where a NaN equals itself.
    if (zarn::plist::writeBinary(*again) != written)
        zarn::fuzz::broken("a value read came back changed once written");
    return 0;
}

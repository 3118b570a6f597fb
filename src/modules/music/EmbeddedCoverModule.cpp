#include "modules/music/EmbeddedCover.h"

#include <QFile>
#include <QFileInfo>

#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/tfilestream.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

namespace zarn {

namespace {

// The file, read through TagLib, with every byte counted. TagLib reads an ID3v2 tag, a FLAC block or
// an MP4 atom in one piece, of the length the file announces: a read that would take the count past
// the budget is refused before anything is allocated or read, and TagLib takes the empty block as the
// end of what it can use. A picture of 150 MB used to be read whole, then weighed against the cap.
class BudgetedStream final : public TagLib::FileStream {
public:
    BudgetedStream(TagLib::FileName name, qint64 budget) : TagLib::FileStream(name, true), m_budget(budget) {}

    TagLib::ByteVector readBlock(unsigned long length) override
    {
        if (m_read + qint64(length) > m_budget) {
            m_refused = true;
            return {};
        }
        TagLib::ByteVector block = TagLib::FileStream::readBlock(length);
        m_read += qint64(block.size());
        return block;
    }

    qint64 bytesRead() const { return m_read; }
    // A read was refused: what the tags gave is partial (an Ogg comment's pictures come in pages).
    bool wasRefused() const { return m_refused; }

private:
    qint64 m_budget;
    qint64 m_read = 0;
    bool m_refused = false;
};

QByteArray bytesOf(const TagLib::ByteVector& data) { return QByteArray(data.data(), qsizetype(data.size())); }

// The front cover among FLAC-style pictures, else the first.
const TagLib::FLAC::Picture* chosen(const TagLib::List<TagLib::FLAC::Picture*>& pictures)
{
    for (const TagLib::FLAC::Picture* picture : pictures) {
        if (picture->type() == TagLib::FLAC::Picture::FrontCover)
            return picture;
    }
    return pictures.isEmpty() ? nullptr : pictures.front();
}

std::optional<QByteArray> fromId3(TagLib::ID3v2::Tag* tag)
{
    if (!tag)
        return std::nullopt;
    const TagLib::ID3v2::FrameList& frames = tag->frameListMap()["APIC"];
    const TagLib::ID3v2::AttachedPictureFrame* first = nullptr;
    for (TagLib::ID3v2::Frame* frame : frames) {
        const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
        if (!picture)
            continue;
        if (picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover)
            return bytesOf(picture->picture());
        if (!first)
            first = picture;
    }
    return first ? std::optional(bytesOf(first->picture())) : std::nullopt;
}

std::optional<QByteArray> fromXiph(TagLib::Ogg::XiphComment* comment)
{
    if (!comment)
        return std::nullopt;
    const TagLib::FLAC::Picture* picture = chosen(comment->pictureList());
    return picture ? std::optional(bytesOf(picture->data())) : std::nullopt;
}

std::optional<QByteArray> pictureIn(TagLib::File* file)
{
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        return fromId3(mpeg->ID3v2Tag());
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        if (const TagLib::FLAC::Picture* picture = chosen(flac->pictureList()))
            return bytesOf(picture->data());
        // Some writers put the picture in the Vorbis comment, or an ID3v2 tag, instead.
        if (auto found = fromXiph(flac->xiphComment()))
            return found;
        return fromId3(flac->ID3v2Tag());
    }
    if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file))
        return fromXiph(vorbis->tag());
    if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file))
        return fromXiph(opus->tag());
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        TagLib::MP4::Tag* tag = mp4->tag();
        if (!tag || !tag->contains("covr"))
            return std::nullopt;
        const TagLib::MP4::CoverArtList covers = tag->item("covr").toCoverArtList();
        return covers.isEmpty() ? std::nullopt : std::optional(bytesOf(covers.front().data()));
    }
    return std::nullopt;
}

std::optional<QByteArray> readCover(const QString& path, qint64 limit, qint64* bytesRead)
{
    if (bytesRead)
        *bytesRead = 0;
    // Only a regular file: a FIFO or a device would be waited on or read without end.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    BudgetedStream stream(name.constData(), limit + kTagRoom);
    if (!stream.isOpen())
        return std::nullopt;
    std::optional<QByteArray> picture;
    {
        // The tags only, not the audio properties.
        const TagLib::FileRef ref(&stream, false);
        if (!ref.isNull())
            picture = pictureIn(ref.file());
    }
    if (bytesRead)
        *bytesRead = stream.bytesRead();
    if (stream.wasRefused() || !picture || picture->isEmpty() || picture->size() > limit)
        return std::nullopt;
    return picture;
}

} // namespace

} // namespace zarn

// What the application finds once it has opened this library: the reading of embeddedCover(), the
// picture in `picture` and true, or false for none.
extern "C" Q_DECL_EXPORT bool zarnReadEmbeddedCover(const QString* path, qint64 limit, qint64* bytesRead,
                                                    QByteArray* picture)
{
    std::optional<QByteArray> found = zarn::readCover(*path, limit, bytesRead);
    if (!found)
        return false;
    *picture = std::move(*found);
    return true;
}

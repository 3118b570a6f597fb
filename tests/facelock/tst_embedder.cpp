// The face embedding's weights as the developer script leaves them, and every way a copy of them can
// be wrong: the reader refuses it with the model's reason rather than run a network on it.
#include "facelock/FaceAnalyzer.h"
#include "facelock/FaceEmbedder.h"

#include <QTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace zarn;

namespace {

// An unreadable file and an empty one both come back as an empty array, which is the single test
// initTestCase makes on the two weight files.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns nothing because QVERIFY leaves with a bare return. A failure here ends only this helper:
// the test is marked failed, yet its caller runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The manifest with its first weight entry changed by `change`.
QByteArray withFirstWeight(const QByteArray& manifest, const std::function<void(QJsonObject&)>& change)
{
    // Qt's JSON values are copies, so a change to the inner object reaches nothing by itself. Each
    // level is taken out, then put back from the inside: entry into weights, weights into group,
    // group into groups. The manifest must hold at least one group with one weight, since
    // replace(0, …) needs an element there.
    QJsonArray groups = QJsonDocument::fromJson(manifest).array();
    QJsonObject group = groups.first().toObject();
    QJsonArray weights = group.value(u"weights").toArray();
    QJsonObject first = weights.first().toObject();
    change(first);
    weights.replace(0, first);
    group.insert(u"weights", weights);
    groups.replace(0, group);
    return QJsonDocument(groups).toJson();
}

} // namespace

class TestFaceEmbedder : public QObject {
    Q_OBJECT
    QByteArray m_manifest, m_shard;

private slots:
    // Runs before any data function, which matters because damagedWeightsAreRefused_data builds
    // its rows from these two members. When it fails, QTest runs none of the tests.
    void initTestCase()
    {
        const QString folder = FaceAnalyzer::defaultWeightsFolder();
        m_manifest = readFile(folder + u'/' + QLatin1String(FaceEmbedder::kManifestFile));
        m_shard = readFile(folder + u'/' + QLatin1String(FaceEmbedder::kShardFile));
        QVERIFY2(!m_manifest.isEmpty() && !m_shard.isEmpty(),
                 qPrintable(QStringLiteral("no weights in %1: tools/dev fetches them").arg(folder)));
    }

    void theWeightsLoad()
    {
        const auto made = FaceEmbedder::load(FaceAnalyzer::defaultWeightsFolder());
        QVERIFY2(made.has_value(), qPrintable(made ? QString() : made.error()));
        // A grey chip gives finite numbers, the same twice.
        std::vector<unsigned char> grey(size_t(FaceEmbedder::kChipSide) * FaceEmbedder::kChipSide * 3, 128);
        // The second argument is the length of a row in bytes: three per pixel and no padding,
        // matching how the buffer is sized.
        const auto once = (*made)->embed(grey.data(), FaceEmbedder::kChipSide * 3);
        for (float v : once)
            QVERIFY(std::isfinite(v));
        QCOMPARE((*made)->embed(grey.data(), FaceEmbedder::kChipSide * 3), once);
    }

    void damagedWeightsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QByteArray>("shard");
        QTest::addColumn<QString>("reason");
        const QString missing = QStringLiteral("modèle introuvable"), damaged = QStringLiteral("modèle illisible");
        QByteArray flipped = m_shard;
        // Flips one bit in the middle, so the length stays right and only the content differs: a
        // byte of 0x00 becomes 0x40.
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
        // An empty array stands for a file that is not written at all, hence the reason for a
        // missing file rather than a damaged one.
        QTest::newRow("no manifest") << QByteArray() << m_shard << missing;
        QTest::newRow("no shard") << m_manifest << QByteArray() << missing;
        QTest::newRow("one byte changed") << m_manifest << flipped << damaged;
        QTest::newRow("shard cut short") << m_manifest << m_shard.left(m_shard.size() - 4) << damaged;
        QTest::newRow("manifest not JSON") << QByteArray("{\"weights\": [") << m_shard << damaged;
        QTest::newRow("manifest empty list") << QByteArray("[]") << m_shard << damaged;
        // The shard stays the right one; the manifest reads it otherwise.
        QTest::newRow("a tensor renamed") << withFirstWeight(m_manifest, [](QJsonObject& w) { w.insert(u"name", QStringLiteral("conv32_down/conv/weights")); })
                                          << m_shard << damaged;
        // 7 × 3 × 7 × 32 is 4704, the same as 7 × 7 × 3 × 32, so a count of elements cannot tell
        // the two shapes apart.
        QTest::newRow("a filter's sides swapped with its channels")
            << withFirstWeight(m_manifest, [](QJsonObject& w) { w.insert(u"shape", QJsonArray{7, 3, 7, 32}); }) << m_shard << damaged;
        QTest::newRow("another quantisation")
            << withFirstWeight(m_manifest, [](QJsonObject& w) {
                   // The nested object is a copy too and has to be inserted again; its other
                   // values stay as they were.
                   QJsonObject q = w.value(u"quantization").toObject();
                   q.insert(u"dtype", QStringLiteral("uint16"));
                   w.insert(u"quantization", q);
               })
            << m_shard << damaged;
        // The two minus signs cancel out: the product is still 4704, so each side has to be looked
        // at, not just the total.
        QTest::newRow("a negative size")
            << withFirstWeight(m_manifest, [](QJsonObject& w) { w.insert(u"shape", QJsonArray{-7, -7, 3, 32}); }) << m_shard << damaged;
    }
    void damagedWeightsAreRefused()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(QByteArray, shard);
        QFETCH(QString, reason);
        // A fresh folder for each row, removed when the function returns, so no file from an
        // earlier row can stand in for one left out here.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        if (!manifest.isEmpty())
            writeFile(folder.filePath(QLatin1String(FaceEmbedder::kManifestFile)), manifest);
        if (!shard.isEmpty())
            writeFile(folder.filePath(QLatin1String(FaceEmbedder::kShardFile)), shard);
        const auto made = FaceEmbedder::load(folder.path());
        // Has to come before error(), which may only be read when there is no value.
        QVERIFY(!made);
        QCOMPARE(made.error(), reason);
        // The camera's cheap check already knows a missing file.
        if (reason == QStringLiteral("modèle introuvable"))
            QCOMPARE(FaceAnalyzer::modelProblem(FaceAnalyzer::defaultModelPath(), folder.path()), reason);
    }
};

QTEST_GUILESS_MAIN(TestFaceEmbedder)
#include "tst_embedder.moc"

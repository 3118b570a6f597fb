/*
 * Says where the face models lie and checks that their files can be read, without parsing any of
 * them. The default paths serve as modelProblem's default arguments. It looks at the landmark
 * model and the two eye cascades, then passes the weights folder to FaceEmbedder::problem; the
 * first failure ends the check.
 */
#include "facelock/FaceAnalyzer.h"
#include "facelock/FaceEmbedder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Apart from the analysis itself: the camera checks the models without loading dlib.
namespace zarn {

QString FaceAnalyzer::defaultModelPath()
{
    return QStringLiteral("/usr/share/dlib/shape_predictor_68_face_landmarks.dat");
}

QString FaceAnalyzer::defaultWeightsFolder()
{
    // applicationDirPath needs a living application object; without one the build's own folder is
    // the answer.
    if (QCoreApplication::instance()) {
        // An installed copy keeps them with its data, beside the program's prefix.
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zarnplus/face-weights");
        // The folder's existence alone decides, not its contents. From /opt/x/bin, cleanPath turns
        // /opt/x/bin/../share/zarnplus/face-weights into /opt/x/share/zarnplus/face-weights.
        if (QFileInfo::exists(installed))
            return QDir::cleanPath(installed);
    }
    return QStringLiteral(ZARN_FACE_WEIGHTS_DIR);
}

QString FaceAnalyzer::defaultEyeCascadePath()
{
    return QStringLiteral("/usr/share/opencv4/haarcascades/haarcascade_eye.xml");
}

QString FaceAnalyzer::defaultGlassesCascadePath()
{
    return QStringLiteral("/usr/share/opencv4/haarcascades/haarcascade_eye_tree_eyeglasses.xml");
}

QString FaceAnalyzer::modelProblem(const QString& path, const QString& weightsFolder, const QString& eyeCascadePath,
                                   const QString& glassesCascadePath)
{
    for (const QString& file : {path, eyeCascadePath, glassesCascadePath}) {
        const QFileInfo info(file);
        // A folder at the path counts as missing, and so does a dangling link, since QFileInfo
        // follows links.
        if (!info.exists() || !info.isFile())
            return QCoreApplication::translate("FaceLock", "modèle introuvable");
        if (!info.isReadable())
            return QCoreApplication::translate("FaceLock", "modèle illisible");
    }
    return FaceEmbedder::problem(weightsFolder);
}

QString FaceEmbedder::problem(const QString& folder)
{
    // The manifest and the shard must both pass, so a half-filled folder is reported as missing.
    for (const char* file : {kManifestFile, kShardFile}) {
        const QFileInfo info(QDir(folder).filePath(QLatin1String(file)));
        if (!info.exists() || !info.isFile())
            return QCoreApplication::translate("FaceLock", "modèle introuvable");
        if (!info.isReadable())
            return QCoreApplication::translate("FaceLock", "modèle illisible");
    }
    return {};
}

} // namespace zarn

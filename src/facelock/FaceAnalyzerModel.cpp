#include "facelock/FaceAnalyzer.h"

#include <QFileInfo>

// Apart from the analysis itself: the camera checks the model without loading dlib.
namespace zarn {

QString FaceAnalyzer::defaultModelPath()
{
    return QStringLiteral("/usr/share/dlib/shape_predictor_68_face_landmarks.dat");
}

QString FaceAnalyzer::modelProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return QStringLiteral("modèle introuvable");
    if (!info.isReadable())
        return QStringLiteral("modèle illisible");
    return {};
}

} // namespace zarn

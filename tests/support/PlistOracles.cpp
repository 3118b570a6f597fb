/*
 * Runs plistlib and plistutil as child processes, so that property lists can be compared with what
 * other implementations make of them. Each conversion goes through run, which returns the
 * program's standard output or a message saying why there is none. The Python scripts take their
 * bytes on standard input, while plistutil works on files in a temporary folder. rewrite maps a
 * route to one or two of these conversions, and failures travel back as the error of the
 * std::expected.
 */
#include "PlistOracles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace zarn::test::plistOracles {

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

// The test for bool comes before the one for int because Python's bool is a subclass of int: True
// would otherwise become {"int": 1}. A type not listed raises, so the script exits with an error
// and run reports its traceback.
const char* const kDescribe = R"(
import base64, datetime, json, plistlib, sys
reference = datetime.datetime(2001, 1, 1)
def describe(v):
    if isinstance(v, bool): return v
    if isinstance(v, int): return {"int": v}
    if isinstance(v, float): return {"real": v}
    if isinstance(v, str): return v
    if isinstance(v, bytes): return {"data": base64.b64encode(v).decode()}
    if isinstance(v, datetime.datetime): return {"date": (v - reference).total_seconds()}
    if isinstance(v, list): return [describe(x) for x in v]
    if isinstance(v, dict): return {k: describe(x) for k, x in v.items()}
    raise TypeError(type(v))
json.dump(describe(plistlib.loads(sys.stdin.buffer.read())), sys.stdout)
)";

// plistlib detects the input's form by itself, so only the output form is an argument.
// sort_keys=False keeps the dictionaries' keys in the order they were read.
const char* const kRewrite = R"(
import plistlib, sys
form = plistlib.FMT_BINARY if sys.argv[1] == "binary" else plistlib.FMT_XML
sys.stdout.buffer.write(plistlib.dumps(plistlib.loads(sys.stdin.buffer.read()), fmt=form, sort_keys=False))
)";

std::expected<QByteArray, QString> run(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10'000))
        return std::unexpected(program + QStringLiteral(" did not start: ") + process.errorString());
    process.write(input);
    // The scripts read standard input to its end, so they would wait for ever if it were not
    // closed.
    process.closeWriteChannel();
    if (!process.waitForFinished(60'000)) {
        // The second wait collects the killed process before `process` is destroyed.
        process.kill();
        process.waitForFinished();
        return std::unexpected(program + QStringLiteral(" did not finish"));
    }
    // A crash and a non-zero exit code both count as failure, and what the program wrote to
    // standard error becomes part of the message.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::unexpected(program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError()));
    return process.readAllStandardOutput();
}

} // namespace

std::expected<QByteArray, QString> pythonRewrite(const QByteArray& bytes, Form form)
{
    return run(kPython, {QStringLiteral("-c"), QString::fromLatin1(kRewrite),
                         form == Form::Binary ? QStringLiteral("binary") : QStringLiteral("xml")},
               bytes);
}

std::expected<QJsonValue, QString> pythonDescribe(const QByteArray& bytes)
{
    const auto output = run(kPython, {QStringLiteral("-c"), QString::fromLatin1(kDescribe)}, bytes);
    if (!output)
        return std::unexpected(output.error());
    QJsonParseError error;
    // Wrapped in an array, since a bare scalar is no JSON document for Qt.
    const QJsonDocument document = QJsonDocument::fromJson("[" + *output + "]", &error);
    if (error.error != QJsonParseError::NoError)
        return std::unexpected(error.errorString());
    // Takes the value back out of the array it was wrapped in: 5 was parsed as [5].
    return document.array().at(0);
}

std::expected<QByteArray, QString> plistutilToggle(const QByteArray& bytes)
{
    // Removed with both files on return, so the result is read into memory first.
    QTemporaryDir folder;
    const QString in = folder.filePath(QStringLiteral("in.plist")), out = folder.filePath(QStringLiteral("out.plist"));
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return std::unexpected(QStringLiteral("cannot write ") + in);
    // Closing flushes the buffered bytes, which plistutil must find in the file when it opens it.
    file.close();
    const auto ran = run(QStringLiteral("plistutil"), {QStringLiteral("-i"), in, QStringLiteral("-o"), out}, {});
    if (!ran)
        return ran;
    QFile result(out);
    if (!result.open(QIODevice::ReadOnly))
        return std::unexpected(QStringLiteral("plistutil wrote nothing"));
    return result.readAll();
}

const char* routeName(Route route)
{
    switch (route) {
    case Route::PlistlibBinary:
        return "plistlib, binary";
    case Route::PlistlibXml:
        return "plistlib, XML";
    case Route::PlistutilXml:
        return "plistutil, XML";
    case Route::PlistutilBinary:
        return "plistutil, binary from its XML";
    }
    return "";
}

// Tells the form of what rewrite returns for the route, not of what it is given.
bool isBinary(Route route) { return route == Route::PlistlibBinary || route == Route::PlistutilBinary; }

std::expected<QByteArray, QString> rewrite(const QByteArray& ours, Route route)
{
    switch (route) {
    case Route::PlistlibBinary:
        return pythonRewrite(ours, Form::Binary);
    case Route::PlistlibXml:
        return pythonRewrite(ours, Form::Xml);
    case Route::PlistutilXml:
        return plistutilToggle(ours);
    case Route::PlistutilBinary:
        // Two passes, binary to XML and back to binary. If the first fails, its error is returned
        // and the second does not run.
        if (const auto xml = plistutilToggle(ours))
            return plistutilToggle(*xml);
        else
            return xml;
    }
    return std::unexpected(QStringLiteral("no such route"));
}

} // namespace zarn::test::plistOracles

#pragma once
// Checks an N42 document against the N42.42-2012 schema with xmllint, so that every N42 file the
// tests write is a valid document and not only one that today's readers accept. The schema lives
// outside the repository, in shared/schema/ beside the checkout; a missing schema or xmllint is a
// failure that says so, never a skipped check.
#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

#ifndef VELORIN_N42_SCHEMA
#error "the build names the N42 schema (VELORIN_N42_SCHEMA)"
#endif

// xmllint is a Linux program, which the Windows build of the tests (run under wine) cannot start:
// there the schema checks are left out, and the Linux build checks the same documents.
#ifdef _WIN32
inline constexpr bool N42SchemaCheckable = false;
#else
inline constexpr bool N42SchemaCheckable = true;
#endif
inline constexpr const char* N42SchemaUncheckable =
    "xmllint, a Linux program, cannot be started from a Windows program";

// Empty when `document` validates; otherwise what went wrong, xmllint's own messages included.
inline QString N42SchemaProblems(const QByteArray& document) {
    const QString schema = QStringLiteral(VELORIN_N42_SCHEMA);
    if (!QFileInfo(schema).isFile())
        return QStringLiteral("the N42 schema is missing at %1 (shared/ must lie beside the checkout)")
            .arg(schema);
    QTemporaryFile file;
    if (!file.open() || file.write(document) != document.size() || !file.flush())
        return QStringLiteral("cannot write a temporary copy of the document");
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                              QStringLiteral("--schema"), schema, file.fileName()});
    if (!xmllint.waitForStarted())
        return QStringLiteral("xmllint cannot be started (Debian package libxml2-utils): %1")
            .arg(xmllint.errorString());
    xmllint.waitForFinished(60000);
    const QString output = QString::fromLocal8Bit(xmllint.readAll());
    if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("xmllint failed") : output;
    return {};
}

#pragma once
// Checks an N42 document against the N42.42-2012 schema with xmllint, so that every N42 file the
// tests write is a valid document and not only one that today's readers accept.
//
// The schema is not part of the repository. It is looked up when the test runs: the file the
// environment variable VELORIN_N42_SCHEMA names, else schema/n42.xsd in the shared/ folder that
// lies beside the checkout. Where the schema or xmllint is missing, a test that checks more than
// the schema does all its other checks and then ends skipped, naming what is missing; a test of
// the schema alone skips at once. VELORIN_REQUIRE_N42_SCHEMA=1 (as CI runs) makes a missing
// schema or xmllint a failure instead.
#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>

#ifndef VELORIN_DEFAULT_N42_SCHEMA
#error "the build names the schema's place beside the checkout (VELORIN_DEFAULT_N42_SCHEMA)"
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

inline QString N42SchemaPath() {
    const QString named = qEnvironmentVariable("VELORIN_N42_SCHEMA");
    return named.isEmpty() ? QStringLiteral(VELORIN_DEFAULT_N42_SCHEMA) : named;
}

inline bool N42SchemaRequired() {
    return qEnvironmentVariable("VELORIN_REQUIRE_N42_SCHEMA") == QStringLiteral("1");
}

// What this machine lacks to check documents against the schema, or empty when it has both.
inline QString N42SchemaLacking() {
    const QString schema = N42SchemaPath();
    if (!QFileInfo(schema).isFile())
        return QStringLiteral(
                   "the N42 schema is missing at %1 (the N42.42-2012 schema, n42.xsd, comes with "
                   "the shared/ folder beside the checkout; VELORIN_N42_SCHEMA names another place)")
            .arg(schema);
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return QStringLiteral("xmllint is missing (Debian package libxml2-utils; tools/install-deps.sh "
                              "installs it)");
    return {};
}

// Why a test that checks more than the schema ends skipped once its other checks are done, or
// empty when the schema is checked. Empty too where a missing schema must fail (then
// N42SchemaProblems says what is missing), and in a Windows program, which can never check: its
// other checks are its result there.
inline QString N42SchemaSkipReason() {
    if (!N42SchemaCheckable || N42SchemaRequired())
        return {};
    const QString lacking = N42SchemaLacking();
    return lacking.isEmpty()
               ? lacking
               : lacking + QStringLiteral("; VELORIN_REQUIRE_N42_SCHEMA=1 makes this a failure");
}

// Why this run leaves documents unchecked (a Windows program, or the skip reason above), or
// empty when N42SchemaProblems is to be called.
inline QString N42SchemaUnchecked() {
    return N42SchemaCheckable ? N42SchemaSkipReason() : QString::fromLatin1(N42SchemaUncheckable);
}

// Empty when `document` validates; otherwise what went wrong, xmllint's own messages included,
// or what is missing to check it.
inline QString N42SchemaProblems(const QByteArray& document) {
    if (const QString lacking = N42SchemaLacking(); !lacking.isEmpty())
        return N42SchemaRequired()
                   ? lacking + QStringLiteral(", and VELORIN_REQUIRE_N42_SCHEMA=1 requires the check")
                   : lacking;
    QTemporaryFile file;
    if (!file.open() || file.write(document) != document.size() || !file.flush())
        return QStringLiteral("cannot write a temporary copy of the document");
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                              QStringLiteral("--schema"), N42SchemaPath(), file.fileName()});
    if (!xmllint.waitForStarted())
        return QStringLiteral("xmllint cannot be started (Debian package libxml2-utils): %1")
            .arg(xmllint.errorString());
    xmllint.waitForFinished(60000);
    const QString output = QString::fromLocal8Bit(xmllint.readAll());
    if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("xmllint failed") : output;
    return {};
}

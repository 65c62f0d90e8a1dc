#include "spectrumtool/RunDescription.h"

#include <QRegularExpression>
#include <charconv>

#include "engine/DetectorType.h"
#include "spectrumtool/PlainText.h"

namespace {

const QString RunPrefix = QStringLiteral("Run: velorin-spectrum ");
const QString SharesPrefix = QStringLiteral("Shares: ");

// The shortest text that reads back as the same double.
std::string Number(double value) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

const char* SourceOption(SpectrumSource source) {
    switch (source) {
    case SpectrumSource::Cs137:
        return "cs137";
    case SpectrumSource::Co60:
        return "co60";
    case SpectrumSource::Unknown:
        return "unknown";
    case SpectrumSource::All:
        return "all";
    }
    return "";
}

const char* DetectorOption(double resolution) {
    return DetectorTypeOf(resolution) == DetectorType::Semiconductor ? "semiconductor" : "scintillator";
}

// The options of the set-up, in the order of the remark, as option and value pairs.
std::vector<std::pair<std::string, std::string>> SetUpOptions(const RunDescription& run) {
    const SpectrumOptions& o = run.SetUp;
    return {{"--physics", std::string(PhysicsModelOption(o.Physics))},
            {"--source", SourceOption(o.Source)},
            {"--detector", DetectorOption(o.ResolutionCoefficient)},
            {"--radius", Number(o.RadiusCm)},
            {"--half-length", Number(o.HalfLengthCm)},
            {"--distance", Number(o.DistanceCm)},
            {"--histories", std::to_string(o.Histories)},
            {"--seed", std::to_string(o.Seed.value_or(0))}};
}

std::optional<std::vector<std::pair<uint64_t, uint64_t>>> ParseShareList(const QString& text,
                                                                         uint64_t count) {
    std::vector<std::pair<uint64_t, uint64_t>> shares;
    for (const QString& item : text.split(QStringLiteral(", "))) {
        const QStringList ends = item.split(u'-');
        const std::optional<uint64_t> first = ParsePlainUnsigned(ends.front().toStdString());
        const std::optional<uint64_t> last = ParsePlainUnsigned(ends.back().toStdString());
        // Ascending ranges with a gap between them, as the writer writes them.
        if (ends.size() > 2 || !first || !last || *first < 1 || *last < *first || *last > count ||
            (!shares.empty() && *first <= shares.back().second + 1)) {
            return std::nullopt;
        }
        shares.emplace_back(*first, *last);
    }
    return shares;
}

} // namespace

RunDescription DescribeRun(const SpectrumOptions& options, uint64_t seed, uint64_t histories) {
    RunDescription run;
    run.SetUp = options;
    run.SetUp.Seed = seed;
    run.SetUp.ShardIndex = 1;
    run.SetUp.ShardCount = 1;
    run.ShareCount = options.ShardCount;
    run.Shares = {{options.ShardIndex, options.ShardIndex}};
    run.Histories = histories;
    return run;
}

std::string ShareList(const std::vector<std::pair<uint64_t, uint64_t>>& shares) {
    std::string text;
    for (const auto& [first, last] : shares) {
        text += (text.empty() ? "" : ", ") + std::to_string(first);
        if (last != first) {
            text += "-" + std::to_string(last);
        }
    }
    return text;
}

QStringList RunRemarks(const RunDescription& run) {
    std::string command;
    for (const auto& [option, value] : SetUpOptions(run)) {
        // The default model goes unsaid, so that its remarks are what they were before there
        // was a choice, and files written then still read as runs of that model.
        if (option == "--physics" && value == PhysicsModelOption(PhysicsModel::Specified)) {
            continue;
        }
        command += (command.empty() ? "" : " ") + option + " " + value;
    }
    return {RunPrefix + QString::fromStdString(command),
            SharesPrefix +
                QString::fromStdString(ShareList(run.Shares) + " of " + std::to_string(run.ShareCount) +
                                       ", " + std::to_string(run.Histories) + " histories")};
}

std::optional<RunDescription> ReadRunRemarks(const QStringList& remarks, std::string* reason) {
    const QStringList runLines = remarks.filter(QRegularExpression(QStringLiteral("^Run: ")));
    const QStringList shareLines = remarks.filter(QRegularExpression(QStringLiteral("^Shares: ")));
    if (runLines.isEmpty() && shareLines.isEmpty()) {
        *reason = "it records no run of velorin-spectrum (no 'Run:' remark)";
        return std::nullopt;
    }
    if (runLines.size() != 1 || shareLines.size() != 1 || !runLines.front().startsWith(RunPrefix)) {
        *reason = "its 'Run:' and 'Shares:' remarks are not one of each";
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    for (const QString& word : runLines.front().mid(RunPrefix.size()).split(u' ')) {
        arguments.push_back(word.toStdString());
    }
    const SpectrumOptionsResult parsed = ParseSpectrumOptions(arguments);
    if (!parsed.Options || !parsed.Options->Seed || parsed.Options->ShardCount != 1 ||
        parsed.Options->ByOrigin || !parsed.Options->OutputPath.empty() ||
        !parsed.Options->SumFiles.empty() || parsed.Options->Threads != 0 || parsed.Options->FormatChosen) {
        *reason = "its 'Run:' remark is no run's set-up" + (parsed.Error.empty() ? "" : ": " + parsed.Error);
        return std::nullopt;
    }
    RunDescription run;
    run.SetUp = *parsed.Options;

    static const QRegularExpression sharesPattern(
        QStringLiteral("^Shares: ([0-9, -]+) of ([0-9]+), ([0-9]+) histories$"));
    const QRegularExpressionMatch match = sharesPattern.match(shareLines.front());
    const uint64_t count =
        match.hasMatch() ? ParsePlainUnsigned(match.captured(2).toStdString()).value_or(0) : 0;
    const std::optional<uint64_t> histories =
        match.hasMatch() ? ParsePlainUnsigned(match.captured(3).toStdString()) : std::nullopt;
    const std::optional<std::vector<std::pair<uint64_t, uint64_t>>> shares =
        count >= 1 ? ParseShareList(match.captured(1), count) : std::nullopt;
    if (!shares || !histories) {
        *reason = "its 'Shares:' remark is broken";
        return std::nullopt;
    }
    run.ShareCount = count;
    run.Shares = *shares;
    run.Histories = *histories;
    return run;
}

std::optional<std::string> SetUpDifference(const RunDescription& a, const RunDescription& b) {
    const auto first = SetUpOptions(a);
    const auto second = SetUpOptions(b);
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i].second != second[i].second) {
            return first[i].first + " " + first[i].second + ", not " + second[i].second;
        }
    }
    if (a.ShareCount != b.ShareCount) {
        return "shares of " + std::to_string(a.ShareCount) + ", not of " + std::to_string(b.ShareCount);
    }
    return std::nullopt;
}

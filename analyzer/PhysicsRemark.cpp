#include "analyzer/PhysicsRemark.h"

#include <algorithm>

#include "localization/Language.h"

QString PhysicsModelRemark(PhysicsModel model) {
    return model == PhysicsModel::Realistic ? LangStr(TextId::RealisticPhysicsRemark) : QString();
}

PhysicsModel PhysicsModelOfRemarks(const QStringList& remarks) {
    const QString known[] = {QString::fromLatin1(RealisticPhysicsRemark.data(),
                                                 static_cast<qsizetype>(RealisticPhysicsRemark.size())),
                             LangStrIn(0, TextId::RealisticPhysicsRemark),
                             LangStrIn(1, TextId::RealisticPhysicsRemark)};
    const bool named = std::any_of(remarks.begin(), remarks.end(), [&known](const QString& remark) {
        return std::find(std::begin(known), std::end(known), remark.simplified()) != std::end(known);
    });
    return named ? PhysicsModel::Realistic : PhysicsModel::Specified;
}

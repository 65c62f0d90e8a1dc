#pragma once
// How the analyzer names the physics model that made a spectrum: a remark in the saved files and
// the picture's comment, a line on the statistics tab, and the model read back from an opened
// file's remarks. Only the realistic model is named: a spectrum of the specified model carries
// nothing, so that its files stay what they were before the realistic model existed.
#include <QString>
#include <QStringList>

#include "engine/PhysicsModel.h"

// "Physics: realistic (for teachers)" in the chosen language (the English words are the batch
// tool's remark); empty for the specified model.
QString PhysicsModelRemark(PhysicsModel model);

// Realistic when one of the remarks is the realistic model's, in either language; otherwise
// specified (a file of the specified model, or of any other program, names no model).
PhysicsModel PhysicsModelOfRemarks(const QStringList& remarks);

// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Help > Survey Guide: a short page on taking readings, the figures, the ratings,
// recording an emitter that gave no water, why a zone waters unevenly (laterals and
// positions, reading the pressure, the pressure and emitter parts, the map) and the
// watering time, from the program's resources: in Spanish when the windows are, else in
// English.

class QDialog;
class QWidget;

// Shows the guide beside parent, not blocking it; a second call raises the same one.
QDialog* showSurveyGuide(QWidget* parent);

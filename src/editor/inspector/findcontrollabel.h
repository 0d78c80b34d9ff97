// The caption of an inspector control: the label named after the control with "Label" appended.
#pragma once

class QLabel;
class QObject;

// The first QLabel among the descendants of parent (searched recursively) named as the control followed by
// "Label"; null when there is none or either is null.
QLabel *findControlLabel(QObject *parent, QObject *control);

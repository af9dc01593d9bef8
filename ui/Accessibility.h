#pragma once

// What a screen reader is told of the window: each control named by the caption beside it and related to it, the
// window itself a frame, and a refusal note a notification, said aloud when it shows.

class QLabel;
class QWidget;

// The editor's own accessible roles, once per program: without it a plain top-level widget is a "filler".
void ZK4Accessible_install();

// The caption names the control and is its label: a reader says "Cook Temp" and then the value.
void ZK4Accessible_captionFor(QLabel* caption, QWidget* control);

// Shows the label and says its text at once, without moving the focus to it; each call says it again. The label
// must be named "refusalHint", which gives it the role of a notification.
void ZK4Accessible_announce(QLabel* label);

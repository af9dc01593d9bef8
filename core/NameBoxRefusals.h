#pragma once

// Why a name box refuses what was typed, committed or pasted, in the few words a hint at the box shows, and the
// second try of a paste refused only for accented Latin letters: the same text with the accents taken off.

#include "NameEntryRules.h"

#include <QString>

// "é cannot be shown by the controller"; a character that shows nothing by itself is named by its code point.
QString ZK4Names_characterRefusal(char32_t character);

// The first character of text that a name box refuses, as its refusal; empty when every character passes. The
// product box (allowLineBreaks) takes line breaks, the group box refuses them as a second line.
QString ZK4Names_textRefusal(const QString& text, int language, bool allowLineBreaks);

// The refusal of a change that broke a rule of the product name box; empty for NameTextRule::None only.
QString ZK4Names_ruleRefusal(NameTextRule rule, const QString& text, int language);

// "a name has at most two lines": the refusal of an Enter on the second line.
QString ZK4Names_lineCountRefusal();

// The refusal of what would take a name box past inputLimit, its most characters: the product box
// (allowLineBreaks) counts a line break as two, so its limit is told as what two lines may hold.
QString ZK4Names_inputLimitRefusal(int inputLimit, bool allowLineBreaks);

// text with the accents taken off its Latin letters (é → e, ß → ss, æ → ae, ø → o, ł → l, and any letter whose
// Unicode decomposition is a base letter with combining marks) when every character the box refuses is such a
// letter and the result is one the box takes whole; a null string otherwise.
QString ZK4Names_withoutAccents(const QString& text, int language, bool allowLineBreaks);

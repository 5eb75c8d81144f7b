// Game-server messages of the quiz: 51, the phases of the quiz zone with its
// questions and the leave permission, and 106, the verdict on an answer in the
// quiz zone (0 wrong, 1 right) or in a quiz room (2 right, 3 wrong).
#pragma once

class PayloadReader;

void HandleQuizPhase(PayloadReader& in);
void HandleQuizAnswerResult(PayloadReader& in);

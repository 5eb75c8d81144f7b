// Lists the hook slots that start-up left empty: the seams still waiting for
// their subsystems.
#pragma once

// When the environment names a file in TB_EMPTY_HOOKS, writes the names of
// the empty slots there, one a line.
void ReportEmptyHooks();

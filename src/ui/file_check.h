// Checking a construction file for what loads without a word but goes wrong: the findings of
// orvanta-cli check, in English, with the line of the file each comes from.
#pragma once

#include <string>
#include <vector>

#include "io/construction_reader.h"

namespace ov {

struct CheckFinding {
    int line = 0;  // of the file, from 1; 0 when no one line is to blame
    std::string text;
};

struct CheckReport {
    ReadResult read;                     // the load as the load command ran it
    std::vector<CheckFinding> findings;  // a refused file has its reason as the one finding

    bool Clean() const { return read.Ok() && findings.empty(); }
};

// Loads the file as the load command does, with the full redraw that follows, and lists what
// will silently go wrong: unknown step codes, step slots that name nothing usable, points
// bound to a carrier the file does not store as computed, colours outside the palette, texts
// cut to their field, REV lines that exchange nothing, and the alerts the load raises.
// Findings come in the order of their lines; those without one last.
CheckReport CheckConstructionFile(const std::string& path);

}  // namespace ov

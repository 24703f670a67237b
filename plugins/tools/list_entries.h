#pragma once
// The files a list file names, for the tools that take their lines from
// lists (batch comparison, repeat groups, survey-line maps).
#include <string>
#include <vector>

class IDataReader;

namespace gristane {

// Every data line of the list open in reader, in order, as the path it
// names: relative to the list's folder, or as written when absolute. The
// entries are not tested here: an empty line or a missing file fails when it
// is opened.
std::vector<std::string> listEntries(IDataReader& reader, const std::string& listPath);

}  // namespace gristane

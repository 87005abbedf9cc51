#include "ResultsReader.h"

#include <utility>

#include "Error.h"
#include "HistoryFile.h"

namespace ballwise {

ResultsReading ReadResults(const ResultsSource& source, const HistoryOptions& options) {
    ResultsReading reading;
    reading.name = source.name;
    if (source.cells) {
        reading.history = ReadDrawHistory(*source.cells, options);
        return reading;
    }
    try {
        reading.history = ReadDrawHistory(ReadHistoryBytes(source.path.toStdString()), options);
    } catch (const BallwiseError& error) {
        reading.error = QString::fromStdString(error.what());
        reading.reason = QString::fromStdString(error.Reason());
    }
    return reading;
}

void ResultsReader::Read(ResultsSource source, HistoryOptions options) {
    Start([source = std::move(source), options] { return ReadResults(source, options); });
}

}  // namespace ballwise

// The statuses that the readers, writers and conversions of every format return: corruption and
// refusal are values, never exceptions.

#ifndef VELLUMAR_CODING_STATUS_H_
#define VELLUMAR_CODING_STATUS_H_

namespace vellumar {

enum class ReadStatus {
  kComplete,
  kCutShort,          // the input ended before a field it declares
  kCreatures2Cob,     // the input starts with "cob2": it is a Creatures 2 object, however short
  kCreatures2Sprite,  // a sprite file's reader found a Creatures 2 sprite file
  kCreatures1Cob,     // a sprite file's reader found a Creatures 1 object or remover
};

enum class WriteStatus {
  kWritten,       // the whole file went to the stream; the caller examines the stream's state
  kTooLarge,      // the record does not fit its format's length fields: nothing was written
  kInconsistent,  // the record's buffers disagree with its sizes, or it holds more items than
                  // its format counts: no read gives such a record, and nothing was written
};

enum class ConvertStatus {
  kConverted,
  kTooLarge,              // the result would not fit its format's length fields
  kManyInjectionScripts,  // an object with more than one injection script
};

}  // namespace vellumar

#endif  // VELLUMAR_CODING_STATUS_H_

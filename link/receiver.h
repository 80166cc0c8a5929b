// The download receiver: one step per received byte (already bit-reversed), in the receive
// handler in interrupt mode.
#pragma once

#include <cstdint>

#include "link/link.h"

// qd's receiver for both kinds, or qc's (kind 0xAA only), as the link's program says.
void DownloadReceiverStep(TLink& link, uint8_t b);

// The length in force: MemoryImageLength, or the image's own first word for kind 0xC6.
uint16_t ReceiverLength(const TLink& link);

// Takes one data byte into the image at the receiver's index (both modes): the store, the
// marker count and the running sum. False once the image is full or its length is unusable.
bool StoreImageByte(TLink& link, uint8_t b);

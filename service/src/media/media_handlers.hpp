#pragma once
#include "api/call.hpp"
#include "auth/upload_signer.hpp"
#include "core/time_format.hpp"
#include "media/blob_store.hpp"
#include "repo/upload_repo.hpp"

namespace velko {

struct MediaArea {
  BlobStore& blobs;
};

// GET /media/{key}: stored media with byte ranges.
void addMediaRoutes(Routes& routes, const MediaArea& area);

struct UploadArea {
  UploadRepo& uploads;
  BlobStore& blobs;
  const UploadSigner& signer;
  Clock clock;
};

// PUT /uploads/{key}?expires&max&ct&sig: presigned uploads.
void addUploadRoutes(Routes& routes, const UploadArea& area);

}  // namespace velko

// One direct PUT of prepared bytes to a presigned storage URL. It goes over the
// setting's transport (the shell's client in the desktop window) but carries
// none of the service's request headers: only the content type.
import { UserFacingError } from '../../shared/failure/failureMessage';
import { settings } from '../../api/settings';
import { releaseBody, transport, type Transport } from '../../api/transport';
import { uploadFailed } from './imageMessages';

/** The setting's transport within the upload's own time limits. */
const uploadTransport: Transport = (url, init) => transport(url, init, settings.limits.upload);

export async function putUpload(
  uploadUrl: string,
  bytes: Blob,
  contentType: string,
  send: Transport = uploadTransport,
): Promise<void> {
  const response = await send(uploadUrl, {
    method: 'PUT',
    headers: { 'Content-Type': contentType },
    body: bytes,
    // A presigned URL authorises the upload by itself; storage hosts need no cookies.
    credentials: 'omit',
  });
  // Only the status matters; the reply's body is never read.
  releaseBody(response);
  if (response.status < 200 || response.status > 299)
    throw new UserFacingError(uploadFailed(response.status));
}

export { ApiError, EMAIL_NOT_VERIFIED, isApiError } from './ApiError';
export { endpointMethod, endpoints, type EndpointName, type HttpMethod } from './endpoints';
export type { PagedResult, Pagination } from './envelope';
export {
  apiRequest,
  apiRequestPaged,
  logoutRequest,
  setEmailNotVerifiedHook,
  type PagedRequestOptions,
  type RequestOptions,
} from './request';
export { apiBase, isDesktop, settings, webOrigin } from './settings';
export { transport } from './transport';
export { buildUrl, type Query } from './url';
export {
  absoluteImageUrl,
  formatCount,
  isExternalSource,
  paths,
  publicLink,
  sizeArtwork,
  trackLink,
  webLink,
  type TrackRef,
} from './display';

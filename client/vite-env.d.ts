/// <reference types="vite/client" />

interface ImportMetaEnv {
  readonly VITE_API_BASE?: string;
  readonly VITE_WEB_ORIGIN?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}

// A picture import with `?responsive` gives its widths and formats (see buildtools/responsivePictures.ts).
declare module '*?responsive' {
  // An ambient module cannot import by a relative path, so the type is named in place.
  // eslint-disable-next-line @typescript-eslint/consistent-type-imports
  const picture: import('../buildtools/responsivePicture').ResponsivePicture;
  export default picture;
}

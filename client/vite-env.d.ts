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
  const picture: import('../buildtools/responsivePicture').ResponsivePicture;
  export default picture;
}

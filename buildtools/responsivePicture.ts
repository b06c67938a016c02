/** A picture offered in several widths and formats; the browser picks one with `sizes`. */
export interface ResponsivePicture {
  /** The fallback format at the widest width, for browsers that read no srcset. */
  src: string;
  /** The fallback format in every width ("url 640w, url 1280w"). */
  srcSet: string;
  /** Modern formats, best first, as `<source>` elements. */
  sources: { type: string; srcSet: string }[];
  sizes: string;
  /** Intrinsic size of the widest variant, to reserve its space before it loads. */
  width: number;
  height: number;
}

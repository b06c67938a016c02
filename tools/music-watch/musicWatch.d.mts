/** What sounds: a media element or a Web Audio source, at `time` of `duration` seconds. */
export interface Sounding {
  src: string;
  time: number;
  duration: number;
  from: 'element' | 'audio clock';
}

export const MUSIC_WATCH: string;
export const SOUNDING_NOW: string;
export const MUSIC_NOW: string;

// Every sentence the playlist and profile data layer stores or raises.

export const LOAD_PLAYLISTS_FAILED = 'Couldnt load playlists';
export const LOAD_MORE_PLAYLISTS_FAILED = 'Couldnt load more playlists';
export const LOAD_PLAYLIST_FAILED = 'Couldnt load playlist';
export const LOAD_MORE_TRACKS_FAILED = 'Couldnt load more tracks';
export const LOAD_PROFILE_FAILED = 'Couldnt load your profile';
export const VERIFY_EMAIL_FIRST = 'Verify your email in the Velko app first, then come back.';
export const MISSING_PLAYLIST_ID = 'Missing playlist id';
export const LOAD_MUSIC_FAILED = 'Couldnt load your music';
export const LOAD_TRENDING_FAILED = 'Couldnt load trending';

// Loads the library's long-lived stores so that each registers its reset with the session at start,
// before any library screen opens: a sign-out then always empties their stored copies.
import './playlistCache';
import './profileCache';
import './appleLibraryCache';

// Twenty different texts that each find something in the demo catalogue (titles, artists, listeners),
// typed as a listener would: whole words, prefixes and mixed case.
export const QUERIES = [
  'low',
  'Low Tide',
  'night',
  'night bus',
  'glass',
  'salt',
  'paper moons',
  'neon',
  'quiet',
  'open water',
  'marisol',
  'northline',
  'kepler',
  'harbour',
  'lantern',
  'tidewater',
  'small hours',
  'copper',
  'wheat',
  'demo',
];

/** Typed once before the measured queries, so that the first figure is not the page's first request. */
export const WARM_UP = 'glass garden';

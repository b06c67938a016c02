// A short synthesised piece as 16-bit mono WAV: an arpeggiated chord progression with a bass line,
// each note with a few harmonics and a soft attack/decay, so the decoder has real music to chew on.
const RATE = 22_050;

function noteHz(semitonesFromA4) {
  return 440 * 2 ** (semitonesFromA4 / 12);
}

export function synthesiseWav(seconds) {
  const samples = Math.floor(seconds * RATE);
  const pcm = new Int16Array(samples);
  const chords = [
    [-9, -5, -2, 3], // C major-ish
    [-4, 0, 3, 7], // F
    [-7, -3, 0, 5], // D minor
    [-2, 2, 5, 10], // G
  ];
  const beat = 0.25;
  for (let i = 0; i < samples; i += 1) {
    const t = i / RATE;
    const bar = Math.floor(t / 2) % chords.length;
    const chord = chords[bar];
    const step = Math.floor(t / beat);
    const inStep = t - step * beat;
    const arp = noteHz(chord[step % chord.length] + 12);
    const bass = noteHz(chord[0] - 12);
    const env = Math.min(1, inStep / 0.01) * Math.exp(-inStep * 9);
    let v = 0;
    for (let h = 1; h <= 4; h += 1) v += (Math.sin(2 * Math.PI * arp * h * t) / h) * env;
    v += 0.6 * Math.sin(2 * Math.PI * bass * t) * (0.6 + 0.4 * Math.exp(-(t % 2) * 2));
    pcm[i] = Math.max(-1, Math.min(1, v * 0.3)) * 32767;
  }
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + pcm.byteLength, 4);
  header.write('WAVE', 8);
  header.write('fmt ', 12);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(RATE, 24);
  header.writeUInt32LE(RATE * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36);
  header.writeUInt32LE(pcm.byteLength, 40);
  return Buffer.concat([header, Buffer.from(pcm.buffer)]);
}

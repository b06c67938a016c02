// An in-memory key-value storage with the page storage's shape; `failing` makes every access throw.
export function memoryStorage(entries: Record<string, string> = {}, failing = false): Storage {
  const map = new Map(Object.entries(entries));
  const guard = () => {
    if (failing) throw new Error('storage unavailable');
  };
  return {
    get length() {
      return map.size;
    },
    clear: () => (guard(), map.clear()),
    getItem: (key) => (guard(), map.get(key) ?? null),
    key: (index) => [...map.keys()][index] ?? null,
    removeItem: (key) => (guard(), void map.delete(key)),
    setItem: (key, value) => (guard(), void map.set(key, String(value))),
  };
}

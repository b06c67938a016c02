// Size of a prepared image: the longest edge fits, nothing is enlarged, no side is 0.

export interface Size {
  width: number;
  height: number;
}

export function scaledSize(width: number, height: number, longestEdge: number): Size {
  const longest = Math.max(width, height);
  const scale = longest > 0 ? Math.min(1, longestEdge / longest) : 1;
  return {
    width: Math.max(1, Math.round(width * scale)),
    height: Math.max(1, Math.round(height * scale)),
  };
}

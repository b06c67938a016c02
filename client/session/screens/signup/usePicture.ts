// The chosen profile picture and its preview address. The temporary address is
// released when the picture is replaced, dropped or the screen closes.
import { useCallback, useEffect, useRef, useState } from 'react';

export interface ChosenPicture {
  file: File;
  previewUrl: string;
}

export function usePicture() {
  const [picture, setPicture] = useState<ChosenPicture | null>(null);
  const current = useRef<ChosenPicture | null>(null);

  const replace = useCallback((next: ChosenPicture | null) => {
    if (current.current) URL.revokeObjectURL(current.current.previewUrl);
    current.current = next;
    setPicture(next);
  }, []);

  const choose = useCallback(
    (file: File) => replace({ file, previewUrl: URL.createObjectURL(file) }),
    [replace],
  );
  const drop = useCallback(() => replace(null), [replace]);

  useEffect(
    () => () => {
      if (current.current) URL.revokeObjectURL(current.current.previewUrl);
      current.current = null;
    },
    [],
  );

  return { picture, choose, drop };
}

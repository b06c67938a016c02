import { create } from 'zustand';

interface QueuePanelState {
  open: boolean;
  toggle: () => void;
  close: () => void;
}

/** Whether the full bar's queue panel is open; the Queue button and the Q shortcut both flip it. */
export const useQueuePanel = create<QueuePanelState>()((set) => ({
  open: false,
  toggle: () => set((state) => ({ open: !state.open })),
  close: () => set({ open: false }),
}));

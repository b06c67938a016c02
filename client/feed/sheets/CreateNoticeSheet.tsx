import { BottomSheet } from '../../ui/BottomSheet';
import './PostSheets.css';

/** Posts are made in the phone app; this says so. */
export function CreateNoticeSheet({ onClose }: { onClose(): void }) {
  return (
    <BottomSheet title="Create" onClose={onClose}>
      <p className="post-sheet__status">
        Please use the iOS app to create posts. This will be added to the web app in a future update.
      </p>
    </BottomSheet>
  );
}

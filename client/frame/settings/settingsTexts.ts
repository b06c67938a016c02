export const SETTINGS_TITLE = 'Settings · Velko Music';

export const DELETE_CONFIRM_FIRST =
  'Delete your account? This permanently removes your Velko account and will be processed within 7 days.';
export const DELETE_CONFIRM_SECOND = 'Just checking — delete your account for real?';
export const DELETE_FAILED = "Couldn't delete account";
export const REPORT_FAILED = "Couldn't submit";

export const REPORT_FORMS = {
  feedback: { title: 'Send feedback', placeholder: 'What should we know?' },
  issue: { title: 'Report an issue', placeholder: 'What went wrong?' },
} as const;

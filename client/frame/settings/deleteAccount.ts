import { failureMessage } from '../../shared/failure/failureMessage';
import { DELETE_CONFIRM_FIRST, DELETE_CONFIRM_SECOND, DELETE_FAILED } from './settingsTexts';

export interface DeleteAccountSteps {
  confirm: (question: string) => boolean;
  alert: (message: string) => void;
  requestDeletion: () => Promise<unknown>;
  logout: () => Promise<unknown>;
  setDeleting: (deleting: boolean) => void;
}

/**
 * Asks twice; only after two confirmations asks the service to delete the account and signs out.
 * Returns whether the deletion was requested successfully.
 */
export async function deleteAccount(steps: DeleteAccountSteps): Promise<boolean> {
  if (!steps.confirm(DELETE_CONFIRM_FIRST)) return false;
  if (!steps.confirm(DELETE_CONFIRM_SECOND)) return false;
  steps.setDeleting(true);
  try {
    await steps.requestDeletion();
  } catch (error) {
    steps.alert(failureMessage(error, DELETE_FAILED));
    steps.setDeleting(false);
    return false;
  }
  try {
    await steps.logout();
  } catch {
    // The session has signed out locally all the same, which leaves the signed-in area.
  }
  return true;
}

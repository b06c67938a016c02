import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { useProfileCache } from '../../library/data/profileCache';
import { uploadAvatar } from '../../library/images/uploadAvatar';
import { failureMessage } from '../../shared/failure/failureMessage';
import { updateProfile } from '../service/editRequests';
import { buildChangeSet, fillForm, type ProfileForm } from './profileForm';

export const SAVE_FAILED = 'Couldnt save profile';

/**
 * The editor's state: the form, filled once from the own profile when it is first held (a later
 * refresh of the cache does not undo what the listener typed), the chosen avatar file with its
 * local preview, and saving.
 */
export function useEditProfile() {
  const record = useProfileCache((state) => state.me);
  const loadMe = useProfileCache((state) => state.loadMe);
  const navigate = useNavigate();
  const [form, setForm] = useState<ProfileForm | null>(() => (record ? fillForm(record) : null));
  const [avatarFile, setAvatarFile] = useState<File | null>(null);
  const [avatarPreview, setAvatarPreview] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const savingRef = useRef(false);

  useEffect(() => {
    void loadMe();
  }, [loadMe]);
  // Filled from the drawing that first holds the record, and never again.
  if (record && form === null) setForm(fillForm(record));
  // The preview address is released when another file replaces it or the page closes.
  useEffect(() => {
    if (!avatarPreview) return undefined;
    return () => URL.revokeObjectURL(avatarPreview);
  }, [avatarPreview]);

  const change = (patch: Partial<ProfileForm>) => setForm((held) => (held ? { ...held, ...patch } : held));

  const chooseAvatar = (file: File) => {
    setAvatarFile(file);
    setAvatarPreview(URL.createObjectURL(file));
  };

  const save = async () => {
    if (!record || !form || savingRef.current) return;
    savingRef.current = true;
    setSaving(true);
    setError(null);
    try {
      if (avatarFile) await uploadAvatar(avatarFile);
      const changes = buildChangeSet(form, record);
      if (Object.keys(changes).length > 0) await updateProfile(changes);
      await loadMe(true);
      await navigate('/me', { replace: true });
    } catch (failure) {
      setError(failureMessage(failure, SAVE_FAILED));
    } finally {
      savingRef.current = false;
      setSaving(false);
    }
  };

  return { record, form, change, avatarPreview, chooseAvatar, saving, error, save };
}

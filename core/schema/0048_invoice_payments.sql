-- The note the invoice's instalment grid lets the user write beside each instalment.
ALTER TABLE NF_FATURA ADD OBS VARCHAR(255);

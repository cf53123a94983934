-- The counter's prints after a recorded sale: whether the DANFE of an NF-e or NFC-e asks before
-- printing, whether an authorised document is offered by e-mail, whether the system's print manager
-- is shown, and where and how the product tickets print.

ALTER TABLE CONFIG
  ADD IMPRIME_DIRETO_ENTER_NFE INTEGER DEFAULT 0,
  ADD IMPRIME_DIRETO_ENTER_NFCE INTEGER DEFAULT 0,
  ADD NFE_PERGUNTAEMAILVENDA INTEGER DEFAULT 0,
  ADD G_IMPRIMEPADRAO INTEGER DEFAULT 0,
  ADD PDV_IMPRIMEFICHADIRETO INTEGER DEFAULT 0,
  ADD PDV_IMPRESSORAFICHA VARCHAR(60);

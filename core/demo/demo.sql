-- The demonstration company of a new database: its state and city (the other states and
-- municipalities are read from the IBGE tables when the base is made), the company with its settings
-- row, the people every base starts with and the administrator, whose password is chosen at the
-- program's first start.
INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE, CODIGOUF) VALUES (35, 'SP', 'SÃO PAULO', '35', '35');
INSERT INTO CIDADE (CODIGO, CIDADE, CEP, ESTADO, IBGE, PAISID, ATIVO)
  VALUES (1, 'SÃO PAULO', '01001-000', 'SP', '3550308', 0, 1);
INSERT INTO EMPRESA (CODIGO, CNPJ, RAZAOSOCIAL, FANTASIA, INSCRICAOESTADUAL, ENDERECO, NUMERORUA, BAIRRO,
                     CEP, CIDADE, EMAIL, TRIBUTACAOFEDERAL, TIPOAPURACAOLUCRO, CREDITOICMS)
  VALUES (1, '', 'EMPRESA DEMONSTRAÇÃO LTDA', 'EMPRESA DEMONSTRAÇÃO', '', 'PRAÇA DA SÉ', '1', 'SÉ',
          '01001-000', 1, 'demo@quelvar.local', 0, 'Simples', 'S');
INSERT INTO CONFIG (IDEMPRESA) VALUES (1);
-- The company's first stock location, 0, which can be neither deleted nor deactivated.
INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO, ATIVO) VALUES (0, 1, 'ESTOQUE PRINCIPAL', 1);
-- "DIVERSOS" is the customer of a sale to someone who gives no name; the administrator is a person
-- of the company too, so that the users register lists him.
INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, CIDADE, CLIENTE, CONSUMIDORFINAL, ATIVO)
  VALUES (1, 'DIVERSOS', 'DIVERSOS', 1, 1, 1, 1);
INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, CIDADE, FUNCIONARIO, ATIVO)
  VALUES (2, 'ADMINISTRADOR', 'ADMIN', 1, 1, 1);
SET GENERATOR GEN_PESSOAS_ID TO 2;
INSERT INTO USUARIOS (USUARIO, SENHA, "ADMIN", ATIVO, IDEMPRESA, IDPESSOA) VALUES ('ADMIN', '', 'Sim', 1, 1, 2);
-- The administrator may use every register screen and holds every special right.
INSERT INTO USUARIOS_CADASTRO (IDUSUARIOS, IDCONFIGCAD, INCLUIR, ALTERAR, DELETAR, RELATORIO, DETALHES, OUTROS)
  SELECT U.CODIGO, C.IDCADASTRO, 1, 1, 1, 1, 1, 1 FROM USUARIOS U CROSS JOIN CONFIG_CADASTROS C
  WHERE U.USUARIO = 'ADMIN';
INSERT INTO USUARIOS_ESPECIAIS (IDUSUARIOS, IDCONFIGESPECIAL, PERMITE, DESCRICAO)
  SELECT CODIGO, 0, 1, '00 - Permissão para Tudo' FROM USUARIOS WHERE USUARIO = 'ADMIN';
SET GENERATOR GEN_ESTADO_ID TO 35;
SET GENERATOR GEN_CIDADE_ID TO 1;
SET GENERATOR GEN_EMPRESA_ID TO 1;

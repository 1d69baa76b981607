REM Zähler

   
	JMP 0

